// Takes the place of the message dialog, the error box, the question and the lines asked for
// for one test and keeps their texts; a dialog the test did not take by the end fails the test.
// Questions get the answer the test set, No unless told; lines the ones it set, Cancel unless
// told.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/Dialogs.hpp"

class DialogRecorder {
  public:
    DialogRecorder()
        : previousMessage_(
              SetMessagePresenter([this](const std::string& text) { messages_.push_back(text); })),
          previousError_(
              SetErrorPresenter([this](const std::string& text) { errors_.push_back(text); })),
          previousQuestion_(SetQuestionPresenter([this](const std::string& text) {
              questions_.push_back(text);
              return answer_;
          })),
          previousLines_(SetLinesPresenter(
              [this](const std::string& prompt, const std::vector<std::string>& initial) {
                  linePrompts_.push_back(prompt);
                  linesShown_.push_back(initial);
                  return lines_;
              })) {}

    DialogRecorder(const DialogRecorder&) = delete;
    DialogRecorder& operator=(const DialogRecorder&) = delete;

    ~DialogRecorder() {
        SetMessagePresenter(std::move(previousMessage_));
        SetErrorPresenter(std::move(previousError_));
        SetQuestionPresenter(std::move(previousQuestion_));
        SetLinesPresenter(std::move(previousLines_));
        for (const std::string& text : messages_) ADD_FAILURE() << "unexpected message: " << text;
        for (const std::string& text : errors_) ADD_FAILURE() << "unexpected error box: " << text;
        for (const std::string& text : questions_) ADD_FAILURE() << "unexpected question: " << text;
        for (const std::string& text : linePrompts_) ADD_FAILURE() << "unexpected lines: " << text;
    }

    void AnswerQuestions(bool yes) { answer_ = yes; }
    void AnswerLines(std::optional<std::vector<std::string>> lines) { lines_ = std::move(lines); }

    std::vector<std::string> TakeMessages() { return std::exchange(messages_, {}); }
    std::vector<std::string> TakeErrors() { return std::exchange(errors_, {}); }
    std::vector<std::string> TakeQuestions() { return std::exchange(questions_, {}); }
    // The lines each ask showed at first.
    std::vector<std::vector<std::string>> TakeLinesAsked() {
        linePrompts_.clear();
        return std::exchange(linesShown_, {});
    }

  private:
    std::vector<std::string> messages_;
    std::vector<std::string> errors_;
    std::vector<std::string> questions_;
    std::vector<std::string> linePrompts_;
    std::vector<std::vector<std::string>> linesShown_;
    bool answer_ = false;
    std::optional<std::vector<std::string>> lines_;
    TDialogPresenter previousMessage_;
    TDialogPresenter previousError_;
    TQuestionPresenter previousQuestion_;
    TLinesPresenter previousLines_;
};

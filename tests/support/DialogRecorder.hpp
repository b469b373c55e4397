// Takes the place of the message dialog, the error box and the question for one test and keeps
// their texts; a dialog the test did not take by the end fails the test. Questions get the
// answer the test set, No unless told.
#pragma once

#include <gtest/gtest.h>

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
          })) {}

    DialogRecorder(const DialogRecorder&) = delete;
    DialogRecorder& operator=(const DialogRecorder&) = delete;

    ~DialogRecorder() {
        SetMessagePresenter(std::move(previousMessage_));
        SetErrorPresenter(std::move(previousError_));
        SetQuestionPresenter(std::move(previousQuestion_));
        for (const std::string& text : messages_) ADD_FAILURE() << "unexpected message: " << text;
        for (const std::string& text : errors_) ADD_FAILURE() << "unexpected error box: " << text;
        for (const std::string& text : questions_) ADD_FAILURE() << "unexpected question: " << text;
    }

    void AnswerQuestions(bool yes) { answer_ = yes; }

    std::vector<std::string> TakeMessages() { return std::exchange(messages_, {}); }
    std::vector<std::string> TakeErrors() { return std::exchange(errors_, {}); }
    std::vector<std::string> TakeQuestions() { return std::exchange(questions_, {}); }

  private:
    std::vector<std::string> messages_;
    std::vector<std::string> errors_;
    std::vector<std::string> questions_;
    bool answer_ = false;
    TDialogPresenter previousMessage_;
    TDialogPresenter previousError_;
    TQuestionPresenter previousQuestion_;
};

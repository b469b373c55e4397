// Takes the place of the message dialog and the error box for one test and keeps their texts;
// a dialog the test did not take by the end fails the test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Dialogs.hpp"

class DialogRecorder {
  public:
    DialogRecorder()
        : previousMessage_(
              SetMessagePresenter([this](const std::string& text) { messages_.push_back(text); })),
          previousError_(
              SetErrorPresenter([this](const std::string& text) { errors_.push_back(text); })) {}

    DialogRecorder(const DialogRecorder&) = delete;
    DialogRecorder& operator=(const DialogRecorder&) = delete;

    ~DialogRecorder() {
        SetMessagePresenter(std::move(previousMessage_));
        SetErrorPresenter(std::move(previousError_));
        for (const std::string& text : messages_) ADD_FAILURE() << "unexpected message: " << text;
        for (const std::string& text : errors_) ADD_FAILURE() << "unexpected error box: " << text;
    }

    std::vector<std::string> TakeMessages() { return std::exchange(messages_, {}); }
    std::vector<std::string> TakeErrors() { return std::exchange(errors_, {}); }

  private:
    std::vector<std::string> messages_;
    std::vector<std::string> errors_;
    TDialogPresenter previousMessage_;
    TDialogPresenter previousError_;
};

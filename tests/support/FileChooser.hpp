// Takes the place of the open and save dialogs for one test: each gives the path the test put
// next, or cancels when none is left, and records what it was asked.
#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "ui/FileDialogs.hpp"

class FileChooser {
  public:
    FileChooser()
        : previous_(SetFilePresenter([this](TFileDialogKind kind, const std::string& suggested) {
              asked_.emplace_back(kind, suggested);
              if (answers_.empty()) return std::string();
              std::string path = answers_.front();
              answers_.pop_front();
              return path;
          })) {}
    ~FileChooser() { SetFilePresenter(std::move(previous_)); }
    FileChooser(const FileChooser&) = delete;
    FileChooser& operator=(const FileChooser&) = delete;

    void Choose(const std::string& path) { answers_.push_back(path); }
    std::vector<std::pair<TFileDialogKind, std::string>> TakeAsked() {
        return std::exchange(asked_, {});
    }

  private:
    std::deque<std::string> answers_;
    std::vector<std::pair<TFileDialogKind, std::string>> asked_;
    TFilePresenter previous_;
};

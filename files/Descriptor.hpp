// A file descriptor that closes with its owner.
#pragma once

#include <unistd.h>

#include <utility>

class TDescriptor {
  public:
    explicit TDescriptor(int fd = -1) : fd_(fd) {}
    ~TDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    int Get() const { return fd_; }
    // Closing can report a write the kernel deferred.
    int Close() { return ::close(std::exchange(fd_, -1)); }

  private:
    int fd_;
};

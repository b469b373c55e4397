// Watches a long iteration from its side: a progress window with Cancel once it takes a while.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

class TForm;

// Lives as long as one iteration, which reports to Step now and then. Nothing shows while the
// iteration is young; once it has run for showDelay, a small window above the form (the program
// title as caption, the sweep count and the largest change, a Cancel button) appears, the form
// is busy (only the controls it keeps live and its close box work), and every Step handles the
// pending events, so that both stay responsive. The Cancel button, Escape and the progress
// window's close box cancel; a request to close the form stops the iteration the same way. The
// window goes with the watch, and the form is as it was before. Screen readers hear the window
// as it comes up, what it is and how to stop it; they are told the figures at most once every
// readerInterval, while the window draws each Step's. The sweep count is written by sweepsText,
// in the words the program uses for it everywhere. Other long work (the printed report) is watched
// the same way, its two lines its own and what it is said as the window comes up.
class TProgressWatch {
  public:
    TProgressWatch(TForm& form, std::function<std::string(int sweeps)> sweepsText,
                   std::chrono::milliseconds showDelay = DefaultShowDelay(),
                   std::chrono::milliseconds readerInterval = std::chrono::seconds(1));
    TProgressWatch(TForm& form, std::string whatItIs,
                   std::chrono::milliseconds showDelay = DefaultShowDelay(),
                   std::chrono::milliseconds readerInterval = std::chrono::seconds(1));
    ~TProgressWatch();
    TProgressWatch(const TProgressWatch&) = delete;
    TProgressWatch& operator=(const TProgressWatch&) = delete;

    // False once the user has cancelled or asked to close the form: the iteration should stop.
    bool Step(int sweeps, long double largestChange);
    // The same for other work, told in two lines.
    bool Tell(const std::string& first, const std::string& second);

    // The showDelay of a watch made without one: half a second, which the tests of the window
    // shorten so as not to wait it out before every press they make in the progress window.
    static std::chrono::milliseconds DefaultShowDelay() { return defaultShowDelay_; }
    static void SetDefaultShowDelay(std::chrono::milliseconds delay) { defaultShowDelay_ = delay; }

  private:
    class TWindow;

    inline static std::chrono::milliseconds defaultShowDelay_ = std::chrono::milliseconds(500);

    TForm& form_;
    std::function<std::string(int sweeps)> sweepsText_;
    std::string whatItIs_;
    std::chrono::steady_clock::time_point showAt_;
    std::chrono::milliseconds readerInterval_;
    std::unique_ptr<TWindow> window_;  // from the first Step at or after showAt_
};

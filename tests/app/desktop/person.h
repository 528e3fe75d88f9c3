// What a desktop walk's person does from a thread of their own while the program runs its event
// loops: a box the program runs in its own loop then holds the program's stack and not the
// person's. Shared by the walks' fixtures.
#pragma once

#include <QApplication>
#include <QMetaObject>
#include <QThread>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <type_traits>

#include <gtest/gtest.h>

#include "platform/qt/qt_support.h"

namespace desktop {

struct Person {
  // Runs the person's part on a thread of its own while the program runs its event loops.
  static void walk(const std::function<void()>& person) {
    std::atomic<bool> done = false;
    std::thread t([&] {
      person();
      done = true;
    });
    while (!done) qttest::settle(20);
    t.join();
  }
  // Runs `f` on the program's thread, between its events, and waits for it.
  template <class F>
  static auto onProgram(F f) -> decltype(f()) {
    if (QThread::currentThread() == qApp->thread()) return f();  // already there
    if constexpr (std::is_void_v<decltype(f())>) {
      QMetaObject::invokeMethod(qApp, f, Qt::BlockingQueuedConnection);
    } else {
      decltype(f()) r{};
      QMetaObject::invokeMethod(
          qApp, [&] { r = f(); }, Qt::BlockingQueuedConnection);
      return r;
    }
  }
  // Waits, as a person would look, until `seen` holds, read on the program's thread. A wait
  // ends on what it waits for: a machine busy with other builds may take many times as long
  // as a quiet one, so only a wait that would never end gives up, after `kPatience`.
  static bool waitFor(const std::function<bool()>& seen) {
    return eventually([&] { return onProgram(seen); });
  }
  // The same, `seen` read on the person's own thread (what the X server says of a window).
  static bool eventually(const std::function<bool()>& seen) {
    const auto giveUp = std::chrono::steady_clock::now() + kPatience;
    for (;;) {
      if (seen()) return true;
      if (std::chrono::steady_clock::now() > giveUp) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  static constexpr std::chrono::seconds kPatience{90};
  // What a command prints.
  static std::string run(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
      char buf[512];
      while (fgets(buf, sizeof buf, p)) out += buf;
      pclose(p);
    }
    return out;
  }
  // A property the X server holds for a window (xprop), "" when it has none.
  static std::string property(WId window, const char* name) {
    std::string out = run("xprop -id " + std::to_string(window) + " " + name);
    const auto eq = out.find("= ");
    if (eq == std::string::npos) return "";
    out = out.substr(eq + 2);
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
  }
  // A window manager runs on the display.
  static bool managed() {
    return run("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos;
  }
  // A property the window manager sets on a window it manages (what it offers,
  // _NET_WM_ALLOWED_ACTIONS; the frame it puts round it, _NET_FRAME_EXTENTS), read once it has
  // taken the window on, a moment after it shows; "" without a manager.
  static std::string managerSays(WId window, const char* name) {
    if (!managed()) return "";
    std::string said;
    eventually([&] {
      said = property(window, name);
      return !said.empty();
    });
    return said;
  }
  static void xdotool(const std::string& args) {
    ASSERT_EQ(std::system(("xdotool " + args).c_str()), 0) << "xdotool " << args;
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }
};

}  // namespace desktop

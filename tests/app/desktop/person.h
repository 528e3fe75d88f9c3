// What a desktop walk's person does from a thread of their own while the program runs its event
// loops: a box the program runs in its own loop then holds the program's stack and not the
// person's. Shared by the walks' fixtures.
#pragma once

#include <QApplication>
#include <QMetaObject>
#include <QThread>

#include <atomic>
#include <chrono>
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
  // Waits, as a person would look, until `seen` holds; false after `ms`.
  static bool waitFor(const std::function<bool()>& seen, int ms = 10000) {
    for (int waited = 0; waited < ms; waited += 50) {
      if (onProgram(seen)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  static void xdotool(const std::string& args) {
    ASSERT_EQ(std::system(("xdotool " + args).c_str()), 0) << "xdotool " << args;
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }
};

}  // namespace desktop

// SPDX-License-Identifier: MIT
#pragma once

namespace kalviron {

// Stops the program with a message on stderr that `name` was used while no view stood behind it,
// and where that view comes from (InitViews() and `maker`).
[[noreturn]] void StopForMissingView(const char* name, const char* maker);

// One of the program's standard views, as a global that every view can reach (DeskTop,
// StatusLine, MenuBar). It reads as a pointer: it converts to T* (nullptr while there is no
// view), compares with pointers and takes a T* by assignment, as an Init* function does. Going
// through it with -> or * while it is empty (before the program's InitViews() made the view,
// after the program was destroyed, or where the program made none) stops the program with a
// message that says so, instead of a fault somewhere inside the framework.
template <class T>
class TViewHandle {
  public:
    constexpr TViewHandle(const char* name, const char* maker) : name_(name), maker_(maker) {}
    TViewHandle(const TViewHandle&) = delete;
    TViewHandle& operator=(const TViewHandle&) = delete;

    // Points at `view` without owning it: the program, its owner, empties the handle as it goes.
    TViewHandle& operator=(T* view) {
        view_ = view;
        return *this;
    }

    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    // NOLINTNEXTLINE(google-explicit-constructor): reads as the pointer it was
    operator T*() const { return view_; }
    T* get() const { return view_; }

  private:
    T* Checked() const {
        if (view_ == nullptr) StopForMissingView(name_, maker_);
        return view_;
    }

    T* view_ = nullptr;
    const char* name_;
    const char* maker_;
};

}  // namespace kalviron

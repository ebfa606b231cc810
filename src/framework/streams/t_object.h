#pragma once

// The root of the framework's objects that are owned through a base pointer
// (views, and the default items of a collection).
class TObject {
  public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "kalviron/framework/streams/t_stream.h"
#include "kalviron/framework/streams/t_stream_rec.h"

namespace kalviron {

// A small streamable type for the stream tests: a few fixed-width fields, a string and an
// optional child written with Put, so that objects nest.
class TTestShape : public TStreamable {
  public:
    TTestShape() = default;
    explicit TTestShape(TStream& s)
        : Kind(s.ReadU16()), Offset(s.ReadI32()), Name(s.ReadStr()), Child(s.GetAs<TTestShape>()) {}

    void Store(TStream& s) const override {
        s.WriteU16(Kind);
        s.WriteI32(Offset);
        s.WriteStr(Name);
        s.Put(Child.get());
    }
    void Awaken() override { ++Awakenings; }

    std::uint16_t Kind = 0;
    std::int32_t Offset = 0;
    std::string Name;
    std::unique_ptr<TTestShape> Child;
    int Awakenings = 0;
};

// Derived from the shape but never registered: Put must refuse it.
class TUnregisteredShape : public TTestShape {
  public:
    using TTestShape::TTestShape;
};

// A second registered type, for Get-as-the-wrong-type.
class TTestTag : public TStreamable {
  public:
    TTestTag() = default;
    explicit TTestTag(TStream& s) : Value(s.ReadU8()) {}
    void Store(TStream& s) const override { s.WriteU8(Value); }
    std::uint8_t Value = 0;
};

// Test-only numbers, away from the framework's and the control library's.
inline constexpr std::uint16_t kTestShapeType = 90;
inline constexpr std::uint16_t kTestTagType = 91;

// Registers the test types; again does nothing.
inline void RegisterTestTypes() {
    static const TStreamRec shape = MakeStreamRec<TTestShape>(kTestShapeType);
    static const TStreamRec tag = MakeStreamRec<TTestTag>(kTestTagType);
    RegisterStreamTypes({&shape, &tag});
}

}  // namespace kalviron

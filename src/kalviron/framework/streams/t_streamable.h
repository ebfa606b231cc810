// SPDX-License-Identifier: MIT
#pragma once

#include "kalviron/framework/streams/t_object.h"

namespace kalviron {

class TStream;

// An object that can be written to a stream with TStream::Put and built again by TStream::Get
// (its type registered with RegisterType; its constructor from a TStream& is its Load).
class TStreamable : public TObject {
  public:
    virtual void Store(TStream& s) const = 0;
    // Called once the outermost TStream::Get has read the whole object: links stored as indexes
    // (between the views of a tree) can be resolved now. Nothing to do by default.
    virtual void Awaken() {}
};

}  // namespace kalviron

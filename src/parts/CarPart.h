#pragma once
// The vehicle side of a part object: which definition it is made from.
#include "engine/core/GameObject.h"

namespace bc {

class PartInfo;

class CarPart : public Component {
public:
    // The definition belongs to the loaded content, which outlives every scene.
    PartInfo& Info() const { return *_info; }
    bool HasInfo() const { return _info != nullptr; }
    void SetInfo(PartInfo* info) { _info = info; }

private:
    PartInfo* _info = nullptr;
};

}  // namespace bc

#pragma once
// The speed needle: turned about its z axis between two angles, the first at a standstill and
// the second at the top speed. The angle is brought into -180 up to 180 before it is set.
#include "engine/core/Connection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace bc {

class SpeedUpdateEvent;

class SpeedArrowController final : public Component {
public:
    // Degrees: x at a standstill, y at the top speed.
    void SetArrow(Transform* arrow, Vector2 borderValues)  // scene builder side
    {
        _arrowTransform = arrow;
        _borderValues = borderValues;
    }
    void Awake() override;
    void OnDestroy() override;

    void OnSpeedUpdate(SpeedUpdateEvent& evt);

private:
    Ref<Transform> _arrowTransform;
    Vector2 _borderValues{0.0f, 0.0f};
    Connection _speedUpdateSubscription;
};

}  // namespace bc

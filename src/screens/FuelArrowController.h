#pragma once
// The energy needle: turned about its z axis between two angles, the first at an empty tank
// and the second at a full one.
#include "engine/core/Connection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace bc {

class FuelUpdateEvent;

class FuelArrowController final : public Component {
public:
    // Degrees: x at an empty tank, y at a full one.
    void SetArrow(Transform* arrow, Vector2 borderValues)  // scene builder side
    {
        _arrowTransform = arrow;
        _borderValues = borderValues;
    }
    void Awake() override;
    void OnDestroy() override;

    void OnFuelUpdate(FuelUpdateEvent& evt);

private:
    Ref<Transform> _arrowTransform;
    Vector2 _borderValues{0.0f, 0.0f};
    Connection _fuelUpdateSubscription;
};

}  // namespace bc

/*
 * Gives each wave piece that still exists its own endless tween sequence. SetWaves must come
 * before Awake, which reads the pieces, time and borders once.
 */
#include "run/levels/OceanWavesEffect.h"

#include "engine/tween/TweenRunner.h"

namespace bc {

void OceanWavesEffect::SetWaves(std::vector<Transform*> waves, float rotateTime, Vector2 rotationBorders)
{
    _wavesTransfrom.assign(waves.begin(), waves.end());
    _rotateTime = rotateTime;
    _rotationBorders = rotationBorders;
}

void OceanWavesEffect::Awake()
{
    TweenRunner& tweens = scene().System<TweenRunner>();
    for (const Ref<Transform>& ref : _wavesTransfrom) {
        Transform* wave = ref.Get();
        if (!wave) continue;
        // The x and z read here go into all four targets, so only y changes.
        const Vector3 e = wave->localEulerAngles();
        TweenHandle sequence = tweens.CreateSequence();
        // Each swing takes the full _rotateTime, so 2 seconds makes an 8-second rock. The midpoint
        // is y = 0, whatever y the piece started with.
        sequence.Append(tweens.LocalRotateTo(*wave, Vector3(e.x, _rotationBorders.x, e.z), _rotateTime));
        sequence.Append(tweens.LocalRotateTo(*wave, Vector3(e.x, 0.0f, e.z), _rotateTime));
        sequence.Append(tweens.LocalRotateTo(*wave, Vector3(e.x, _rotationBorders.y, e.z), _rotateTime));
        sequence.Append(tweens.LocalRotateTo(*wave, Vector3(e.x, 0.0f, e.z), _rotateTime));
        // The easing shapes the whole rock, not each of its four swings.
        sequence.SetLoops(-1).SetEase(Ease::InOutFlash).SetLink(gameObject());
    }
}

}  // namespace bc

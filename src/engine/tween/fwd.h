/*
 * Forward declarations let headers name the tween types without their definitions.
 */
#pragma once
namespace bc {
enum class Ease;
enum class LoopType;
class Tween;
class TweenSequence;
class TweenHandle;
class TweenRunner;
}  // namespace bc

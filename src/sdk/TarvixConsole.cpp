/*
 * Ties the debug console's availability to a component's life: waking enables the shared console
 * and registers the SDK's commands, destruction disables it.
 */
#include "sdk/TarvixConsole.h"

#include "engine/debug/DebugConsole.h"
#include "engine/scene/Scene.h"
#include "sdk/CustomConsoleCommands.h"

namespace bc {

void TarvixConsole::Awake()
{
    DebugConsole& console = DebugConsole::Instance();
    console.SetEnabled(true);
    CustomConsoleCommands::Register(console);
}

void TarvixConsole::OnDestroy() { DebugConsole::Instance().SetEnabled(false); }

// Builds the single object under the given parent and returns it.
GameObject& TarvixConsoleTemplate::Build(Scene& scene, Transform* parent) const
{
    GameObject& object = scene.CreateGameObject("TarvixConsole", parent);
    object.AddComponent<TarvixConsole>();
    return object;
}

}  // namespace bc

#include "scenes/sdk/TarvixLauncherBuilder.h"

#include <deque>

#include "engine/scene/SceneManager.h"
#include "scenes/GameContent.h"
#include "scenes/sdk/ConsentDialogueTemplate.h"
#include "sdk/TarvixConsole.h"
#include "sdk/TarvixLauncher.h"
#include "sdk/TarvixSettings.h"

namespace bc {
namespace {

// Templates live as long as the process, like the content they are made from.
std::deque<ConsentDialogueTemplate>& DialogueTemplates()
{
    static std::deque<ConsentDialogueTemplate> templates;
    return templates;
}

void GiveTemplate(GDPR_presetObject& preset)
{
    preset.m_prefab = &DialogueTemplates().emplace_back(preset.m_texts);
}

}  // namespace

TarvixLauncher& BuildTarvixLauncher(SceneManager& scenes, GameContent& content)
{
    static const TarvixConsoleTemplate consoleTemplate;
    TarvixGeneralSettings& general = content.tarvixSettings.general;
    GiveTemplate(general.m_defaultGDPR_Preset);
    if (general.m_activeGDPR_Preset) GiveTemplate(*general.m_activeGDPR_Preset);
    TarvixSettings::SetResource(&content.tarvixSettings);

    Scene& persistent = scenes.persistentScene();
    // Its fields are set before it wakes, as a scene editor's would be.
    Scene::BuildScope build(persistent);
    TarvixLauncher& launcher = persistent.CreateGameObject(TarvixLauncher::ObjectName).AddComponent<TarvixLauncher>();
    launcher.m_consolePrefab = &consoleTemplate;
    return launcher;
}

}  // namespace bc

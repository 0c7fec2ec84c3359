#include "run/scenes/SceneLoader.h"

#include <climits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "services/PlayerPrefsService.h"

namespace bc {

namespace {

// The build index of the active scene, or nothing (logged) when there is none to reload.
std::optional<int> ActiveIndex(const char* operation)
{
    Scene* active = SceneManager::Instance().activeScene();
    if (!active) {
        Log::Error("SceneLoader::{}: no active scene to reload", operation);
        return std::nullopt;
    }
    return active->buildIndex();
}

// Checked before anything is written: advancing the level for a load that cannot happen would
// let every further click advance it again.
bool IsKnownIndex(int index, const char* operation)
{
    if (index >= 0 && index < SceneManager::Instance().sceneCountInBuildSettings()) return true;
    Log::Error("SceneLoader::{}: no scene with build index {}; nothing changed", operation, index);
    return false;
}

// A second request in the frame of the first would write its keys again (two clicks on next
// would skip a level), and only the last load of a frame happens anyway.
bool RefusedWhilePending(const char* operation)
{
    if (!SceneManager::Instance().hasPendingLoad()) return false;
    Log::Debug("SceneLoader::{}: a scene load is already pending; ignored", operation);
    return true;
}

void SaveAndLoad(int index, const char* operation)
{
    // A failed save still lets the player move on: the store keeps the values for this
    // process and writes them with the next save that succeeds.
    if (!PlayerPrefs::Save()) Log::Error("SceneLoader::{}: saving the progress failed", operation);
    SceneManager::Instance().LoadScene(index);
}

void NextLevel(int index, const char* operation)
{
    const int level = PlayerPrefsService::GetIntValue(PlayerPrefsService::Level);
    PlayerPrefsService::SetBoolValue(PlayerPrefsService::IsFirstTimeLaunch, false);
    PlayerPrefsService::SetIntValue(PlayerPrefsService::Level, level == INT_MAX ? level : level + 1);
    PlayerPrefsService::SetBoolValue(PlayerPrefsService::IsNewLevel, true);
    SaveAndLoad(index, operation);
}

void PreviousLevel(int index, const char* operation)
{
    const int level = PlayerPrefsService::GetIntValue(PlayerPrefsService::Level);
    if (level < 2) return;
    PlayerPrefsService::SetIntValue(PlayerPrefsService::Level, level - 1);
    SaveAndLoad(index, operation);
}

}  // namespace

void SceneLoader::ReloadLevel()
{
    if (RefusedWhilePending("ReloadLevel")) return;
    const std::optional<int> index = ActiveIndex("ReloadLevel");
    if (!index) return;
    PlayerPrefsService::SetBoolValue(PlayerPrefsService::IsNewLevel, false);
    SaveAndLoad(*index, "ReloadLevel");
}

void SceneLoader::LoadNextLevel()
{
    if (RefusedWhilePending("LoadNextLevel")) return;
    const std::optional<int> index = ActiveIndex("LoadNextLevel");
    if (!index) return;
    NextLevel(*index, "LoadNextLevel");
}

void SceneLoader::LoadNextLevel(int index)
{
    if (RefusedWhilePending("LoadNextLevel") || !IsKnownIndex(index, "LoadNextLevel")) return;
    NextLevel(index, "LoadNextLevel");
}

void SceneLoader::LoadPreviousLevel()
{
    if (RefusedWhilePending("LoadPreviousLevel")) return;
    if (PlayerPrefsService::GetIntValue(PlayerPrefsService::Level) < 2) return;
    const std::optional<int> index = ActiveIndex("LoadPreviousLevel");
    if (!index) return;
    PreviousLevel(*index, "LoadPreviousLevel");
}

void SceneLoader::LoadPreviousLevel(int index)
{
    if (RefusedWhilePending("LoadPreviousLevel")) return;
    if (PlayerPrefsService::GetIntValue(PlayerPrefsService::Level) < 2) return;
    if (!IsKnownIndex(index, "LoadPreviousLevel")) return;
    PreviousLevel(index, "LoadPreviousLevel");
}

bool SceneLoader::IsLoadPending() { return SceneManager::Instance().hasPendingLoad(); }

}  // namespace bc

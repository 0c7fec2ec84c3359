#include "scenes/content/ContentLoader.h"

// Each file has its own loader (PartContentLoader.h, GarageContentLoader.h,
// LootboxContentLoader.h, VehicleContentLoader.h, LevelContentLoader.h); ContentNode.h holds what they share. This
// file says which files are read in which order, and turns a failure into its one line.

#include <exception>

#include "engine/files/Paths.h"
#include "scenes/GameContent.h"
#include "scenes/content/ContentNode.h"
#include "scenes/content/GarageContentLoader.h"
#include "scenes/content/LevelContentLoader.h"
#include "scenes/content/LootboxContentLoader.h"
#include "scenes/content/PartContentLoader.h"
#include "scenes/content/TarvixSettingsContentLoader.h"
#include "scenes/content/VehicleContentLoader.h"

namespace bc {
namespace {

class Loader {
public:
    Loader(const std::string& dir, GameContent& out) : _dir(dir), _out(out) {}

    // The file being read, as the message names it.
    const std::string& File() const { return _file; }

    // The parts come first: the garage's records name them. The lootboxes fill the garage's
    // inventory, so they are checked against the garage.
    void Run()
    {
        PartContentLoader::Read(Open(ContentFiles::Parts), _out);
        GarageContentLoader::Read(Open(ContentFiles::Garage), _out);
        LootboxContentLoader::Read(Open(ContentFiles::Lootboxes), _out);
        VehicleContentLoader::Read(Open(ContentFiles::Vehicle), _out);
        LevelContentLoader::Read(Open(ContentFiles::Levels), _out);
        TarvixSettingsContentLoader::Read(Open(ContentFiles::TarvixSettings), _out);
    }

private:
    content::Json Open(const char* name)
    {
        _file = Paths::Join(_dir, name);
        return content::ReadJsonFile(_file);
    }

    std::string _dir;
    GameContent& _out;
    std::string _file;
};

std::string OneLine(std::string text)
{
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return text;
}

}  // namespace

bool LoadContent(const std::string& dir, GameContent& out, std::string& error)
{
    out.Clear();
    out.directory = dir;
    Loader loader(dir, out);
    try {
        loader.Run();
        return true;
    } catch (const content::Problem& p) {
        error = OneLine(loader.File() + ": " + (p.path.empty() ? "" : p.path + ": ") + p.message);
    } catch (const std::exception& e) {
        error = OneLine(loader.File() + ": " + e.what());
    } catch (...) {
        error = OneLine(loader.File() + ": cannot be loaded");
    }
    // Nothing half loaded: settings that point at parts of a failed load must not survive.
    out.Clear();
    return false;
}

}  // namespace bc

#pragma once
// The garage screen of the game scene: the construct screen with its parts menu (tabs, cells),
// the balance, the vehicle totals, the start button and the cargo tip, all in the band of the
// window that GarageLayout gives the menu, and the garage tutorial with its finger. Fed from
// the content's garage menu and its part records. Built under the game's UI canvas before the
// scene is composed; composing sets it up (the inventory, then the menu).
namespace bc {

class Scene;
class Transform;
struct GameContent;

void BuildGarageScreen(Scene& scene, GameContent& content, Transform& canvas);

}  // namespace bc

#pragma once
// Type ids and bus messages of the control-item (time-line label) commands.
namespace CmdImpl::Control {

enum TypeId : int { AddId = 328, RemoveId = 329, ChangeLayerId = 330, ChangeControlId = 331 };
enum Message : int {
    AddedMessage = 1268,       // the new item
    RemovingMessage = 1269,    // the item, before it goes
    ChangedMessage = 1270,     // the item
    LayerChangedMessage = 1271 // the item and its previous layer
};

} // namespace CmdImpl::Control

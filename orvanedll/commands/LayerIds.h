#pragma once
// Type ids and bus messages of the layer commands.
namespace CmdImpl::Layer {

enum TypeId : int { AddId = 451, RemoveId = 452, ChangeId = 453, MoveId = 455 };
// A layer change received from a peer (the executing command), and a layer
// moved (the layer and its new index).
enum Message : int { ChangedByPeerMessage = 1258, MovedMessage = 1289 };

} // namespace CmdImpl::Layer

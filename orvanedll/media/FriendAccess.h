#pragma once
// A pass key: only the class T can make one, so an operation that takes a
// FriendAccess<T> can be called only by T, while T needs no friendship.
template <class T>
class FriendAccess
{
    friend T;
    FriendAccess() = default;
};

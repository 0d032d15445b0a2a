/*
 * Supplies the base class defaults: a pick test ignoring its point, and the destructor.
 */
#include "objects/gameobject.h"

bool GameObject::isPickedAt(const Point&) const
{
    return false;
}

GameObject::~GameObject() = default;

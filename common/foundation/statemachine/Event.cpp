#include "statemachine/Event.h"

Event::Event(bool deferrable)
    : deferrable(deferrable)
{
}

Event::~Event() = default;

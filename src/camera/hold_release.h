// The fixed call sequences that take an entity out of normal play while the
// camera carries it, and give it back afterwards.
#pragma once

#include <cstdint>

// Every frame: asks the entity's state first and changes only what differs.
void HoldEntity(int32_t entity);
// At a start: the same four changes as HoldEntity makes, without asking.
void HoldEntityAtStart(int32_t entity);
void ReleaseEntity(int32_t entity);

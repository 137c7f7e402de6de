/*
 * Defines the interface's virtual destructor out of line, in one translation unit.
 */
#include "Engine/Audio/AudioBackend.h"

namespace engine {
AudioBackend::~AudioBackend() = default;
}

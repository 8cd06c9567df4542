#pragma once

struct lua_State;

namespace qxxlator::lua {

// Pushes a registration's JSON settings for the framework's setup: decoded by the framework's own JSON
// module once per process and copied into each state, so that a state loads and runs the decoder only
// for settings that cannot be decoded ahead (a decoding error, a JSON null, memory running out); those
// are pushed as the text, which the framework decodes itself and so fails with the same message.
// Any thread may call it.
void pushRegistrationSettings(lua_State* state, const char* settings);

}  // namespace qxxlator::lua

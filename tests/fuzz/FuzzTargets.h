#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

// The loaders that read what the game did not write itself or may find damaged, each
// fed arbitrary bytes. libFuzzer drives them in `make fuzz`; the test suite replays the
// inputs kept under corpus/<target>/ so that a crash once found stays fixed.
namespace fuzz {

using Target = void (*)(const std::uint8_t* data, std::size_t size);

// By the name of their corpus folder.
const std::map<std::string, Target>& targets();

} // namespace fuzz

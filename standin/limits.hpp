// The capacities of the in-memory host, shared by its sheets, lists, controls and forms: how many
// cells (or list items, format records) one object stores, and how deep event handlers nest.
#pragma once

#include <cstdint>

namespace zel::standin {

// The most cells a sheet stores, and the most a single block read returns: beyond it an
// operation answers "out of memory" (error 7) instead of exhausting the process.
inline constexpr int64_t kMaxCells = 8388608;
// Event handlers (sheet changes, control changes) nest at most this deep; a write that would
// run a handler deeper answers "out of stack space" (error 28) after storing its values.
inline constexpr int32_t kMaxEventDepth = 100;
// The bytes of the texts that no cell holds any more which a sheet keeps for a write of them
// again, where its cells hold fewer (each text counted with the cost of its entry): a cell written
// with one long text after another keeps no more than this of them.
inline constexpr uint64_t kMostUnheldTextBytes = uint64_t{4} << 20;

}  // namespace zel::standin

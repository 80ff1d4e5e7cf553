// Hooks through which Tubeload's benchmarks measure alternatives to what
// the program does. The program never calls them.
#pragma once

namespace sh3::tubeload::bench {

// While on, every save writes its keys one at a time instead of through one
// sh3::ProfileWriteBatch per save. Off at start.
void WriteOneKeyAtATime(bool on);

}  // namespace sh3::tubeload::bench

#pragma once

// The memory allocator's side of the program's footprint.

namespace kf {

// Gives the pages of freed memory back to the system. Start-up and the choosers free many
// short-lived pictures, and the allocator keeps the holes they leave resident until asked;
// called once the program settles into an exercise.
void ReturnFreedMemory();

} // namespace kf

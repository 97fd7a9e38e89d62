#pragma once
// The processors the JPEG pipelines may count on, which on a shared or narrowed machine are
// fewer than it has.

namespace colorizer {

// The processors this process may run on: its affinity, which taskset or a container's
// cpuset narrows, not the machine's count. At least 1.
int AllowedCpus();

// Of those, the ones other processes leave free at this moment, the caller's own among them,
// as far as the machine's count of running tasks tells (taken as spread evenly over it).
int FreeCpus();

}  // namespace colorizer

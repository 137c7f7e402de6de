// Every allocation of the process is counted, so the benchmark can tell whether a warm frame
// allocates. Kept in its own file so the replaced operators are never inlined into callers.

#include <cstdlib>
#include <new>

static size_t g_allocations = 0;

size_t AllocationCount() {
    return g_allocations;
}

void* operator new(size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
    std::free(p);
}

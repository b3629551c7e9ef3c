// operator new and delete for the page's threads: each thread keeps the small blocks it frees
// for its next allocations of that size. The page's malloc has one lock for every thread, which
// the search's threads, allocating as they record their nodes, would otherwise queue at.
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// A block's size class is kept in front of it, in a header that keeps malloc's alignment.
constexpr std::size_t kHeader = alignof(std::max_align_t);
constexpr std::size_t kStep = 16, kClasses = 33;  // blocks up to 512 bytes are kept

struct Free {
  Free* next;
};

thread_local Free* kept[kClasses] = {};

void* allocate(std::size_t size) noexcept {
  const std::size_t size_class = (size + kStep - 1) / kStep;
  std::size_t* block = nullptr;
  if (size_class < kClasses && kept[size_class] != nullptr) {
    Free* free = kept[size_class];
    kept[size_class] = free->next;
    block = reinterpret_cast<std::size_t*>(free);
  } else {
    block = static_cast<std::size_t*>(
        std::malloc(kHeader + (size_class < kClasses ? size_class * kStep : size)));
    if (block == nullptr) return nullptr;
  }
  *block = size_class;
  return reinterpret_cast<char*>(block) + kHeader;
}

void release(void* pointer) {
  if (pointer == nullptr) return;
  char* block = static_cast<char*>(pointer) - kHeader;
  const std::size_t size_class = *reinterpret_cast<std::size_t*>(block);
  if (size_class >= kClasses) {
    std::free(block);
    return;
  }
  Free* free = reinterpret_cast<Free*>(block);
  free->next = kept[size_class];
  kept[size_class] = free;
}

}  // namespace

void* operator new(std::size_t size) {
  if (void* block = allocate(size)) return block;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* pointer) noexcept { release(pointer); }
void operator delete[](void* pointer) noexcept { release(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { release(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { release(pointer); }

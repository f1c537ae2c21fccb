#include "search/FindJourney.h"

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "search/LayeredSearch.h"

namespace {

// Working storage is lent to one search at a time and kept for the next, so
// that memory grows with the searches that run at once, not with every
// thread that ever searched: a server has a thread for each open connection.
// The last storage given back is lent first, as it is the likeliest to be
// warm and to hold what the next search to the same destination can reuse.
class StorageShelf {
 public:
  std::unique_ptr<SearchStorage> Take() {
    const std::lock_guard lock(mutex_);
    if (free_.empty()) return std::make_unique<SearchStorage>();
    std::unique_ptr<SearchStorage> storage = std::move(free_.back());
    free_.pop_back();
    return storage;
  }

  void GiveBack(std::unique_ptr<SearchStorage> storage) {
    const std::lock_guard lock(mutex_);
    free_.push_back(std::move(storage));
  }

 private:
  std::mutex mutex_;
  std::vector<std::unique_ptr<SearchStorage>> free_;
};

// Never destroyed: searches may run on detached threads until the process ends.
StorageShelf& shelf = *new StorageShelf;

}  // namespace

int32_t FindJourney(int32_t start, int32_t via, int32_t destination, MinuteOfDay departure,
                    int32_t transfers, const Timetable& timetable, Ride* rides) {
  if (transfers < 0) return -1;
  std::unique_ptr<SearchStorage> storage = shelf.Take();
  int32_t count = LayeredSearch(timetable, start, via, destination, transfers, *storage).Run(departure, rides);
  shelf.GiveBack(std::move(storage));
  return count;
}

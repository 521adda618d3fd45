#pragma once
// The maps from handles to the framework objects that wrap them: permanent
// entries for wrappers that own their handle (Attach), temporary wrappers
// made on demand by FromHandle that live until the next DeleteTempMap and
// never own their handle, one per handle and class asked for.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace tv {

template <typename Handle, typename Wrapper>
class WrapperMap {
 public:
  void Attach(Handle h, Wrapper* w) {
    std::lock_guard lock(mutex_);
    permanent_[h] = w;
  }
  void Detach(Handle h, const Wrapper* w) {
    std::lock_guard lock(mutex_);
    auto it = permanent_.find(h);
    if (it != permanent_.end() && it->second == w) permanent_.erase(it);
  }
  // The attached wrapper only; nullptr when none is attached.
  Wrapper* FindPermanent(Handle h) {
    std::lock_guard lock(mutex_);
    auto it = permanent_.find(h);
    return it == permanent_.end() ? nullptr : it->second;
  }
  // The attached wrapper, else a temporary one made by `make`.
  Wrapper* Find(Handle h, const std::function<Wrapper*()>& make) { return Find(h, nullptr, make, {}); }
  // The same for wrappers of several classes over one kind of handle: the
  // attached wrapper when `fits` takes it, else the temporary one of
  // `kind` (the class asked for). A handle met as two classes (a stock pen
  // selected back as a CGdiObject, then as a CPen) has a temporary of
  // each, so that no caller gets an object of another class than it asked.
  Wrapper* Find(Handle h, const void* kind, const std::function<Wrapper*()>& make,
                const std::function<bool(const Wrapper&)>& fits) {
    if (!h) return nullptr;
    std::lock_guard lock(mutex_);
    if (auto it = permanent_.find(h); it != permanent_.end() && (!fits || fits(*it->second))) return it->second;
    auto& temp = temporary_[{h, kind}];
    if (!temp) temp.reset(make());
    return temp.get();
  }
  // Drops the temporary wrappers; `release` takes the handle out of each
  // first, so that deleting the wrapper leaves the handle alone.
  void DeleteTemporary(const std::function<void(Wrapper&)>& release) {
    Temporaries temp;
    {
      std::lock_guard lock(mutex_);
      temp.swap(temporary_);
    }
    for (auto& [h, w] : temp) release(*w);
  }

 private:
  std::mutex mutex_;
  std::unordered_map<Handle, Wrapper*> permanent_;
  using Temporaries = std::map<std::pair<Handle, const void*>, std::unique_ptr<Wrapper>>;
  Temporaries temporary_;
};

}  // namespace tv

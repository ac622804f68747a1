#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace veltrane::engine::ui {

// A list of handlers that a widget calls: buttons, toggles, sliders, dropdowns and input fields
// each carry one per thing they report. Windows bind their handler after clearing the earlier
// ones, so a window shown again never calls a handler twice.
template <class... Args>
class UiEvent {
public:
    using Handler = std::function<void(Args...)>;

    int AddListener(Handler handler) {
        if (!handler) return 0;
        handlers_.emplace_back(++lastId_, std::move(handler));
        return lastId_;
    }
    void RemoveListener(int id) { std::erase_if(handlers_, [id](const auto& h) { return h.first == id; }); }
    void RemoveAllListeners() { handlers_.clear(); }
    std::size_t ListenerCount() const { return handlers_.size(); }

    // Calls every handler in the order they were added; a handler may add or remove handlers,
    // which then take effect from the next call.
    void Invoke(Args... args) const {
        const auto handlers = handlers_;
        for (const auto& [id, handler] : handlers) handler(args...);
    }

    // A copy of a widget (Instantiate) gets no handlers: they belong to the original's owner.
    UiEvent() = default;
    UiEvent(const UiEvent&) {}
    UiEvent& operator=(const UiEvent&) { return *this; }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int lastId_ = 0;
};

}  // namespace veltrane::engine::ui

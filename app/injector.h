/*
 * Type-keyed registry: each registered type maps to its kind, a builder type-erased to
 * shared_ptr<void> and, for lazy singletons, the cached instance; get finds the entry by typeid,
 * builds or reuses the instance, and casts it back to the requested type.
 */
#pragma once

#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

// The service registry: a type maps to a way of producing its instance.
class Locator {
public:
    enum class Kind { LazySingleton, Factory };

    template <typename T>
    void registerLazySingleton(std::function<std::shared_ptr<T>()> build, const char* name) {
        add<T>(Kind::LazySingleton, std::move(build), name);
    }
    template <typename T>
    void registerFactory(std::function<std::shared_ptr<T>()> build, const char* name) {
        add<T>(Kind::Factory, std::move(build), name);
    }

    // Throws logic_error naming the type when nothing is registered for it; the cast back from
    // void is valid because add<T> stored the entry under the same T.
    template <typename T>
    std::shared_ptr<T> get() {
        auto it = m_entries.find(std::type_index(typeid(T)));
        if (it == m_entries.end())
            throw std::logic_error(std::string("not registered: ") + typeid(T).name());
        Entry& entry = it->second;
        if (entry.kind == Kind::Factory)
            return std::static_pointer_cast<T>(entry.build());
        // Built on the first request and kept; if the builder throws, nothing is stored and the
        // next get tries again.
        if (!entry.instance)
            entry.instance = entry.build();
        return std::static_pointer_cast<T>(entry.instance);
    }

    template <typename T>
    bool isRegistered() const {
        return m_entries.count(std::type_index(typeid(T))) != 0;
    }

    // Registered names in registration order, with their kinds.
    QStringList registrations() const { return m_order; }
    void clear() {
        m_entries.clear();
        m_order.clear();
    }

private:
    struct Entry {
        Kind kind;
        std::function<std::shared_ptr<void>()> build;
        std::shared_ptr<void> instance;
    };

    template <typename T>
    void add(Kind kind, std::function<std::shared_ptr<T>()> build, const char* name) {
        // Registering a type again replaces its entry and drops any cached instance, while m_order
        // gains a second name.
        m_entries[std::type_index(typeid(T))] =
            Entry{kind, [b = std::move(build)]() -> std::shared_ptr<void> { return b(); }, {}};
        m_order.append(QString::fromLatin1(name) +
                       (kind == Kind::Factory ? QStringLiteral(" (factory)")
                                              : QStringLiteral(" (lazy)")));
    }

    std::unordered_map<std::type_index, Entry> m_entries;
    QStringList m_order;
};

extern Locator locator;

namespace injector {
// Fills the registry; builds nothing.
void init();
} // namespace injector

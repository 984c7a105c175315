#pragma once

#include "domain/entities/item_models.h"

#include <QList>
#include <QtGlobal>

#include <compare>
#include <cstddef>
#include <iterator>

// A read-only list of catalogue records: either the whole catalogue, or the records at some
// ascending positions of it. A search writes only positions, so narrowing 100,000 records
// never touches their reference counts. The view keeps its catalogue alive on its own, so it
// stays valid after the holder fetches a new one.
class ItemListView {
public:
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using iterator_concept = std::random_access_iterator_tag;
        using value_type = ItemModels;
        using difference_type = qsizetype;
        using pointer = const ItemModels*;
        using reference = const ItemModels&;

        const_iterator() = default;

        reference operator*() const { return m_base[m_positions ? m_positions[m_index] : m_index]; }
        pointer operator->() const { return &**this; }
        reference operator[](difference_type n) const { return *(*this + n); }

        const_iterator& operator++() { ++m_index; return *this; }
        const_iterator operator++(int) { const_iterator old = *this; ++m_index; return old; }
        const_iterator& operator--() { --m_index; return *this; }
        const_iterator operator--(int) { const_iterator old = *this; --m_index; return old; }
        const_iterator& operator+=(difference_type n) { m_index += n; return *this; }
        const_iterator& operator-=(difference_type n) { m_index -= n; return *this; }
        friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
        friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
        friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return a.m_index - b.m_index;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) {
            return a.m_index == b.m_index;
        }
        friend std::strong_ordering operator<=>(const const_iterator& a, const const_iterator& b) {
            return a.m_index <=> b.m_index;
        }

    private:
        friend class ItemListView;
        const_iterator(const ItemModels* base, const qsizetype* positions, qsizetype index)
            : m_base(base), m_positions(positions), m_index(index) {}

        // Pointers into the view's shared buffers, so an iterator survives moving the view.
        const ItemModels* m_base = nullptr;
        const qsizetype* m_positions = nullptr; // null: every record in catalogue order
        qsizetype m_index = 0;
    };
    using iterator = const_iterator;
    using value_type = ItemModels;
    using size_type = qsizetype;
    using difference_type = qsizetype;
    using const_reference = const ItemModels&;
    using reference = const ItemModels&;

    ItemListView() = default;
    // The whole catalogue.
    explicit ItemListView(QList<ItemModels> catalogue)
        : m_catalogue(std::move(catalogue)), m_whole(true) {}
    // The records of `catalogue` at `positions`, which must be valid and ascending.
    ItemListView(QList<ItemModels> catalogue, QList<qsizetype> positions)
        : m_catalogue(std::move(catalogue)), m_positions(std::move(positions)), m_whole(false) {}

    qsizetype size() const { return m_whole ? m_catalogue.size() : m_positions.size(); }
    qsizetype count() const { return size(); }
    qsizetype length() const { return size(); }
    bool isEmpty() const { return size() == 0; }
    bool empty() const { return isEmpty(); }

    const ItemModels& at(qsizetype i) const {
        Q_ASSERT_X(i >= 0 && i < size(), "ItemListView::at", "index out of range");
        return m_whole ? m_catalogue.at(i) : m_catalogue.at(m_positions.at(i));
    }
    const ItemModels& operator[](qsizetype i) const { return at(i); }
    const ItemModels& first() const { return at(0); }
    const ItemModels& last() const { return at(size() - 1); }

    // Equal as records go (code, barcode, name, discounts, prices), like QList::contains.
    bool contains(const ItemModels& item) const {
        for (const ItemModels& record : *this)
            if (record == item)
                return true;
        return false;
    }

    const_iterator begin() const { return iteratorAt(0); }
    const_iterator end() const { return iteratorAt(size()); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

private:
    const_iterator iteratorAt(qsizetype index) const {
        return const_iterator(m_catalogue.constData(), m_whole ? nullptr : m_positions.constData(),
                              index);
    }

    QList<ItemModels> m_catalogue;
    QList<qsizetype> m_positions; // unused when the view is the whole catalogue
    bool m_whole = true;
};

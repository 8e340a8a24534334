#pragma once

#include <optional>
#include <vector>

namespace vcl {

// For the back ends: the controls of a form, by their IDs, in the order Tab
// moves through them. Lower tab orders come first, and controls of equal tab
// order in the order they were placed.
class TabOrder {
public:
    // Puts a control in its place; one placed before under the same ID (a
    // control made anew in place of another) moves there. Returns the ID of
    // the control it now follows, or none if it comes first.
    std::optional<int> Place(int id, int tabOrder);
    void Remove(int id);

    // First to last.
    std::vector<int> Ids() const;

private:
    struct Entry {
        int tabOrder;
        int id;
    };
    std::vector<Entry> entries_;
};

}  // namespace vcl

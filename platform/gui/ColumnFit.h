#pragma once
// Column widths fitted to what a list shows: a column is as wide as its widest text (or its header), and the
// column that takes what is left gets the rest of the list's width, so that no text is cut while the list
// has room for it.
class QListView;
class QTreeView;

namespace platform {

// Every shown column of `list` but `fill` as wide as its widest text or its header; `fill` (-1: none) as wide as
// the list's width less the others, and never narrower than its header.
void FitColumnsToTexts(QTreeView& list, int fill);
// Fits them so from now on: whenever the list's width or its rows change (once per turn of the event loop).
void KeepColumnsFitted(QTreeView& list, int fill);

// Makes `list` at least as wide as `columns` of its widest item side by side, with its frame and scroll bar;
// never narrower than before.
void WidenToItems(QListView& list, int columns = 1);

}  // namespace platform

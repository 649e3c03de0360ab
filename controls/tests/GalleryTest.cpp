// Screenshots of the shared controls in their states, for people to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QTextCursor>
#include <QVBoxLayout>

#include "controls/CustomListBox.h"
#include "controls/FileExistsDlg.h"
#include "controls/FormatRichEdit.h"
#include "controls/HoverButton.h"
#include "controls/ImageButton.h"
#include "controls/ListCtrlEx.h"
#include "controls/Magnifier.h"
#include "controls/MaskEdit.h"
#include "controls/MultiColumnCombo.h"
#include "controls/MyScroll.h"
#include "controls/PropMagn.h"
#include "controls/ReorderListBox.h"
#include "controls/TabCycleEdit.h"
#include "controls/TitleTip.h"
#include "controls/WrapToolBar.h"
#include "platform/gui/Gallery.h"

using namespace controls;
using platform::SaveGalleryShot;

namespace {

// A small drawn picture: a coloured disc with a letter, standing in for a program image.
QPixmap Glyph(QColor colour, QChar letter, int size = 16) {
  // Used as an icon here and as a toolbar image, so it must read at several sizes. The inset, the
  // ellipse and the font all follow from size: at 16 the disc fills a 14 by 14 box and the letter
  // is set in 8 points.
  QPixmap p(size, size);
  // A new pixmap holds undefined pixels. Clearing it to transparent also lets the button behind
  // show around the disc.
  p.fill(Qt::transparent);
  QPainter painter(&p);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(colour);
  painter.setPen(colour.darker());
  // One pixel is left free on each side, since the pen is drawn centred on the ellipse's edge and
  // would otherwise be cut off by the pixmap.
  painter.drawEllipse(1, 1, size - 2, size - 2);
  painter.setPen(Qt::white);
  painter.setFont(QFont("Liberation Sans", size / 2, QFont::Bold));
  painter.drawText(p.rect(), Qt::AlignCenter, letter);
  return p;
}

// A page of repertory text for the magnifier to look at.
class TextPage : public QWidget {
 protected:
  // Draws straight onto the widget with fixed offsets, so nothing wraps or scrolls. A page smaller
  // than the text simply cuts it.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setFont(QFont("Liberation Serif", 11));
    const char* lines[] = {"MIND - ANXIETY - evening", "  Acon., Ars., Calc., Carb-v., Lyc., Phos.",
                           "MIND - FEAR - death, of",  "  Acon., Ars., Calc., Gels., Nux-v., Plat.",
                           "MIND - GRIEF - silent",    "  Ign., Nat-m., Ph-ac., Puls., Staph."};
    // drawText takes y as the baseline, not the top. Six lines from 24 in steps of 22 put the last
    // baseline at 134, inside the 160 pixel height the magnifier test gives the page.
    int y = 24;
    for (const char* line : lines) {
      // The leading space is what marks a line as a remedy line and gives it the blue pen, so the
      // two spaces in the table above are more than indentation.
      p.setPen(line[0] == ' ' ? Qt::darkBlue : Qt::black);
      p.drawText(12, y, line);
      y += 22;
    }
  }
};

}  // namespace

TEST(ControlsGallery, ImageButtonStates) {
  QWidget panel;
  auto* grid = new QGridLayout(&panel);
  // One logical column takes two grid columns, label then button: col 1 becomes grid columns 2 and
  // 3. The widgets are created without a parent, and the layout hands them to the panel, which
  // deletes them.
  auto add = [&grid](CImageButton* b, int row, int col, QString label) {
    b->setFixedSize(110, 28);
    grid->addWidget(new QLabel(label), row, col * 2);
    grid->addWidget(b, row, col * 2 + 1);
  };
  auto* normal = new CImageButton("&Repertorise");
  normal->SetIcon(Glyph(Qt::darkGreen, 'R'), 16, 16);
  normal->SetImageGap(0);
  add(normal, 0, 0, "normal");
  auto* pressed = new CImageButton("&Repertorise");
  pressed->SetIcon(Glyph(Qt::darkGreen, 'R'), 16, 16);
  pressed->SetImageGap(0);
  // Sets the pressed look directly. No mouse event is involved, so nothing has to be released
  // before the shot.
  pressed->setDown(true);
  add(pressed, 0, 1, "pressed");
  auto* disabled = new CImageButton("&Repertorise");
  disabled->SetIcon(Glyph(Qt::darkGreen, 'R'), 16, 16);
  disabled->SetImageGap(0);
  disabled->setEnabled(false);
  add(disabled, 1, 0, "disabled");
  auto* marked = new CImageButton("&Default");
  marked->SetDefaultFrame(true);
  marked->SetCornerMark(true, Qt::red);
  add(marked, 1, 1, "frame, mark");
  auto* iconOnly = new CImageButton;
  iconOnly->SetIcon(Glyph(Qt::darkBlue, 'P', 22), 22, 22);
  iconOnly->SetImageGap(0);
  add(iconOnly, 2, 0, "icon only");
  QImage bitmap(10, 10, QImage::Format_RGB32);
  bitmap.fill(Qt::magenta);
  // Draws both arms of a cross in one pass: i = 2 sets (2, 2) and (7, 2), i = 7 sets (7, 7) and
  // (2, 7). The comma keeps both calls inside the loop without braces.
  for (int i = 2; i < 8; ++i) bitmap.setPixelColor(i, i, Qt::darkRed), bitmap.setPixelColor(9 - i, i, Qt::darkRed);
  auto* mapped = new CImageButton("&Close");
  // The 10 by 10 bitmap is asked for at 20 by 20, and the magenta passed here must be exactly the
  // fill colour above, or the background would not be recognised as the colour to map.
  mapped->SetMappedBitmap(bitmap, 20, 20, Qt::magenta, true);
  add(mapped, 2, 1, "bitmap");
  auto* mappedOff = new CImageButton("&Close");
  mappedOff->SetMappedBitmap(bitmap, 20, 20, Qt::magenta, true);
  mappedOff->setEnabled(false);
  add(mappedOff, 3, 0, "bitmap off");
  // The fixed width of 110 set by add does not grow with the caption, which is what forces the
  // cut.
  auto* wide = new CImageButton("A caption far too wide");
  wide->SetIcon(Glyph(Qt::darkGreen, 'W'), 16, 16);
  wide->SetImageGap(0);
  add(wide, 3, 1, "cut caption");
  SaveGalleryShot(panel, "controls_image_button");
}

// Shared by the plain list shots and the title tip shot. The first name is far longer than its 150
// pixel column, which gives the tip something to show, while row 1 is made current so that the
// hovered row 0 is not the current one.
void FillRepertories(CListCtrlEx& list) {
  list.setColumnCount(3);
  list.setHeaderLabels({"Repertory", "Author", "Chapters"});
  list.headerItem()->setTextAlignment(2, Qt::AlignRight);
  list.setColumnWidth(0, 150);
  list.setColumnWidth(1, 90);
  list.setColumnWidth(2, 70);
  const char* rows[][3] = {{"Haverell Complete Repertory of the Mind", "Haverell", "38"},
                           {"Mervale Repertory", "Mervale", "41"},
                           {"Orlin Pocket Repertory", "Orlin", "12"},
                           {"Tessary Clinical Repertory", "Tessary", "27"}};
  // Passing the list as parent both appends the row and gives the list ownership, so the pointer
  // need not be kept.
  for (auto& r : rows) new QTreeWidgetItem(&list, QStringList{r[0], r[1], r[2]});
  list.setCurrentItem(list.topLevelItem(1));
}

TEST(ControlsGallery, ListCtrlAndTitleTip) {
  CListCtrlEx list;
  FillRepertories(list);
  list.SetShowSelAlways(true);
  SaveGalleryShot(list, "controls_list_ctrl", 460, 140);
  list.SetNormalRowColor(Qt::white);
  SaveGalleryShot(list, "controls_list_ctrl_white_rows", 460, 140);

  // The tip needs a window with the focus.
  CListCtrlEx hovered;
  FillRepertories(hovered);
  hovered.resize(460, 140);
  hovered.show();
  hovered.activateWindow();
  hovered.setFocus();
  // Activation is up to the window system and arrives later, so the test waits for it. It stops
  // here on failure, because the pointer moves below would be sent to a window without the focus.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&hovered));
  // Row positions are in viewport coordinates, and so is the point built from them below.
  const QRect first = hovered.visualRect(hovered.model()->index(0, 0));
  for (int i = 0; i < 13; ++i) {
    const QPoint at(40, first.center().y());
    QMouseEvent move(QEvent::MouseMove, at, hovered.viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // Item views take their mouse input through the viewport, so the move goes there and not to
    // the list. sendEvent returns only after the handler has run, so the tip can be checked right
    // after the loop without running the event loop.
    QApplication::sendEvent(hovered.viewport(), &move);
  }
  CTitleTip& tip = hovered.TitleTip();
  ASSERT_TRUE(tip.isVisible());
  // The list with its tip over the first row, as the user sees them.
  QPixmap both = hovered.grab();
  // Grabbing the list does not include the tip, which is positioned in screen coordinates. It is
  // grabbed separately and painted on at its position mapped back into the list.
  QPainter painter(&both);
  painter.drawPixmap(hovered.mapFromGlobal(tip.pos()), tip.grab());
  // The painter has to let go of the pixmap before the label takes a copy of it.
  painter.end();
  QLabel shot;
  shot.setPixmap(both);
  SaveGalleryShot(shot, "controls_list_ctrl_title_tip", both.width(), both.height());
}

TEST(ControlsGallery, ScrollBars) {
  // As the custom-drawn views carry them: a page of text with a bar along its right and bottom edges.
  QFrame view;
  view.setFrameShape(QFrame::StyledPanel);
  auto* layout = new QGridLayout(&view);
  // The single pixel of margin keeps the frame visible, and the zero spacing puts the bars flush
  // against the page.
  layout->setContentsMargins(1, 1, 1, 1);
  layout->setSpacing(0);
  auto* vertical = new CMyScroll(Qt::Vertical);
  vertical->SetScrollRange(0, 100);
  vertical->SetPage(10);
  vertical->SetPos(30);
  // No page size is set here, and the position equals the upper end of the range, so this bar
  // shows the end stop while the vertical one stands part of the way along.
  auto* horizontal = new CMyScroll(Qt::Horizontal);
  horizontal->SetScrollRange(0, 20);
  horizontal->SetPos(20);
  layout->addWidget(new TextPage, 0, 0);
  layout->addWidget(vertical, 0, 1);
  layout->addWidget(horizontal, 1, 0);
  SaveGalleryShot(view, "controls_scroll_bars", 380, 170);
}

TEST(ControlsGallery, MagnifyingGlass) {
  for (int shape : {CMagnifierWnd::kRectangular, CMagnifierWnd::kRound}) {
    TextPage page;
    page.resize(420, 160);
    // Declared after the page, so it is destroyed before the widget it was given.
    CMagnifierWnd glass(&page);
    glass.SetLens(shape, 120, 25);
    glass.show();
    page.show();
    // There is no matching release: the shot is taken while the button is still held on the glass.
    QTest::mousePress(&glass, Qt::LeftButton, Qt::NoModifier, QPoint(150, 30));  // near the top edge
    SaveGalleryShot(page, shape == CMagnifierWnd::kRound ? "controls_magnifier_round" : "controls_magnifier_square",
                    420, 160);
  }
  CPropMagn sheet("Magnifying Glass Properties");
  sheet.SetValues(CMagnifierWnd::kRound, 150, 25);
  SaveGalleryShot(sheet, "controls_magnifier_properties");
}

TEST(ControlsGallery, EditsAndCombos) {
  QWidget panel;
  auto* layout = new QGridLayout(&panel);
  auto* mask = new CMaskEdit;
  mask->setMaxLength(5);
  mask->SetMask("00/00", "__/__", "0123456789");
  // The text already fills all five places that the maximum length allows, and the cursor is put
  // at the front, so the three digits are typed into a full field.
  mask->setText("00/00");
  mask->setCursorPosition(0);
  QTest::keyClicks(mask, "123");
  layout->addWidget(new QLabel("Masked edit"), 0, 0);
  layout->addWidget(mask, 0, 1);

  auto* owner = new QWidget;
  auto* row = new QHBoxLayout(owner);
  row->setContentsMargins(0, 0, 0, 0);
  // The three edits get the consecutive ids 9906, 9907 and 9908 in the order in which they stand
  // in the row.
  int id = 9906;
  for (const char* text : {"anx", "eve", ""}) {
    auto* edit = new CTabCycleEdit(owner);
    SetControlId(edit, id++);
    edit->setText(text);
    row->addWidget(edit);
  }
  layout->addWidget(new QLabel("Level search"), 1, 0);
  layout->addWidget(owner, 1, 1);

  auto* combo = new CMultiColumnCombo;
  combo->resize(200, 24);
  // The first argument matches the two widths and the two cells given for each row below.
  combo->Init(2, 1, 0);
  combo->SetColumnWidths({130, 60});
  combo->AddRow({"Yarlow Materia Medica", "yarl"});
  combo->AddRow({"Ostley Lectures", "ostl"});
  combo->AddRow({"Yarlow Keynotes", "yarlow"});
  combo->setCurrentIndex(1);
  layout->addWidget(new QLabel("Multi-column combo"), 2, 0);
  layout->addWidget(combo, 2, 1);
  SaveGalleryShot(panel, "controls_edits");

  // The combo's list, drawn by its delegate.
  QListView listView;
  // The view only borrows the model and the delegate. The combo belongs to the panel, which was
  // declared earlier and so outlives the view.
  listView.setModel(combo->model());
  listView.setItemDelegate(combo->itemDelegate());
  listView.selectionModel()->select(combo->model()->index(1, 0), QItemSelectionModel::Select);
  // The 3 is the number of AddRow calls above and has to change with them, or the shot cuts rows
  // off or shows empty space.
  SaveGalleryShot(listView, "controls_multi_column_list", combo->DroppedWidth(), 3 * combo->ItemHeight() + 6);
}

TEST(ControlsGallery, FormattedRichEdit) {
  CFormatRichEdit edit;
  edit.setPlainText(
      "BRYONIA ALBA\nMind: irritable, wants to be left alone; talks of business.\n"
      "Worse from the least motion; better from pressure and lying on the painful side.");
  // textCursor returns a copy, so the selection takes effect only through setTextCursor. The first
  // position sets the anchor, and KeepAnchor stretches the selection to the second.
  auto select = [&edit](int from, int to) {
    QTextCursor c = edit.textCursor();
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    edit.setTextCursor(c);
  };
  // Positions count characters, the line break included: the heading is 0 to 12, the break sits at
  // 12, "Mind:" is 13 to 18 and "irritable" 19 to 28. Changing the text above means counting
  // again.
  select(0, 12);
  edit.SetSelFaceName("Liberation Serif");
  edit.SetSelPointSize(14);
  edit.ToggleBold();
  select(13, 18);
  edit.ToggleUnderline();
  select(19, 28);
  edit.SetSelColor(Qt::darkRed);
  edit.ToggleItalic();
  // Drops the selection, whose highlight would otherwise cover the last formatted word.
  select(0, 0);
  SaveGalleryShot(edit, "controls_format_rich_edit", 420, 120);
}

TEST(ControlsGallery, ListBoxesToolBarAndQuestion) {
  QWidget panel;
  auto* layout = new QHBoxLayout(&panel);
  auto* custom = new CCustomListBox;
  for (const char* s : {"Acon. (3)", "Ars. (2)", "Bell. (1)", "Calc. (3)"}) custom->AddItem(s);
  custom->setCurrentRow(1);
  auto* reorder = new CReorderListBox;
  reorder->addItems({"MIND - ANXIETY - evening", "MIND - FEAR - death, of", "MIND - GRIEF - silent"});
  custom->setFixedSize(140, 100);
  reorder->setFixedSize(220, 100);
  layout->addWidget(custom);
  layout->addWidget(reorder);
  SaveGalleryShot(panel, "controls_list_boxes");

  CWrapToolBar bar("Methods");
  const QColor colours[] = {Qt::darkRed, Qt::darkGreen, Qt::darkBlue, Qt::darkMagenta, Qt::darkCyan};
  // Twenty buttons are two more than the wrap count of 18 set below, so one row is not enough. The
  // colours repeat after five, and the letters run from A to T.
  for (int i = 0; i < 20; ++i)
    bar.AddButton(new QAction(QIcon(Glyph(colours[i % 5], QChar('A' + i), 24)), QString("Method %1").arg(i + 1), &bar));
  bar.SetButtonSize(QSize(32, 31), QSize(25, 24));
  bar.SetWrapCount(18);
  SaveGalleryShot(bar, "controls_wrap_toolbar");

  CFileExistsDlg question;
  SaveGalleryShot(question, "controls_file_exists");
}

// The hover button flat, hovered (raised), pressed (sunken) and disabled, with the icon left of, above and right
// of the caption.
TEST(ControlsGallery, HoverButtonStates) {
  QWidget panel;
  auto* layout = new QHBoxLayout(&panel);
  const char* captions[] = {"&Flat", "&Hovered", "&Pressed", "&Disabled"};
  CHoverButton* buttons[4];
  for (int i = 0; i < 4; ++i) {
    buttons[i] = new CHoverButton(captions[i]);
    buttons[i]->SetIcon(QIcon(Glyph(Qt::darkBlue, QChar('A' + i), 16)));
    // Gives alignments 0, 1, 2 and 0 again, so the disabled button has its icon on the left like
    // the flat one.
    buttons[i]->SetAlign(i % 3);
    buttons[i]->setFixedSize(110, 48);
    layout->addWidget(buttons[i]);
  }
  buttons[3]->setEnabled(false);
  panel.show();
  // Enter events are made by hand, so the states do not depend on where the real pointer is.
  // Button 2 is entered first and then pressed, and it gets no release, which keeps it sunken for
  // the shot.
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(buttons[1], &enter);
  QApplication::sendEvent(buttons[2], &enter);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(buttons[2], &press);
  SaveGalleryShot(panel, "controls_hover_button_states");
}

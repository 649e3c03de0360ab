/*
 * Builds the title label and the icon buttons that Carnelio's forms share, keeping fonts, colours,
 * gaps and icon sizes in one place. The table builder and the Show All builder both start from
 * MakeImageButton and then add their own storage or placement.
 */
#include "carnelio/physicians/ui/TitleStatic.h"

#include "controls/ImageButton.h"

namespace carnelio {

QLabel* MakeTitleStatic(const QString& text, QWidget* parent) {
  auto* title = new QLabel(text, parent);
  title->setObjectName("title");
  QFont font("Arial");
  font.setPixelSize(20);
  font.setBold(true);
  title->setFont(font);
  // A plain QLabel does not paint its Window colour, so without this the grey set below would not
  // show.
  title->setAutoFillBackground(true);
  QPalette look = title->palette();
  look.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
  look.setColor(QPalette::WindowText, look.color(QPalette::Active, QPalette::Highlight));
  title->setPalette(look);
  return title;
}

controls::CImageButton* MakeImageButton(const char* caption, const char* name, QStyle::StandardPixmap icon,
                                        const char* tip, QStyle* style, int size) {
  auto* button = new controls::CImageButton(caption);
  button->setObjectName(name);
  button->SetIcon(style->standardPixmap(icon), size, size);
  button->SetImageGap(3);
  button->setToolTip(tip);
  button->setAutoDefault(false);
  return button;
}

std::vector<controls::CImageButton*> MakeFormButtons(std::initializer_list<ImageButtonSpec> specs, QStyle* style) {
  std::vector<controls::CImageButton*> buttons;
  for (const ImageButtonSpec& s : specs)
    buttons.push_back(*s.button = MakeImageButton(s.caption, s.name, s.icon, s.tip, style, 24));
  return buttons;
}

controls::CImageButton* MakeShowAllButton(const char* tip, QStyle* style) {
  controls::CImageButton* showAll = MakeImageButton("Show &All", "showAllButton", QStyle::SP_BrowserReload, tip, style);
  // The size is fixed before the placement below, which reads it back through size().
  showAll->setFixedSize(90, 46);
  const QSize caption = showAll->fontMetrics().size(0, QString("Show All"));
  const controls::IconAboveCaption place = controls::PlaceIconAboveCaption(showAll->size(), caption, 16, 5);
  showAll->SetIconPos(place.icon.x(), place.icon.y());
  showAll->SetTextPos(place.caption.x(), place.caption.y());
  return showAll;
}

}  // namespace carnelio

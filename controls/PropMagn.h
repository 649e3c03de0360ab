#pragma once
// "Magnifying Glass Properties": the pages Size, Zoom and Shape of the magnifying glass, each a row of
// radio buttons whose index is the page's value.
#include <QDialog>
#include <QWidget>

class QButtonGroup;
class QTabWidget;

namespace controls {

class CPropMagnPage : public QWidget {
  Q_OBJECT

 public:
  CPropMagnPage(const QStringList& choices, QWidget* parent = nullptr);
  int Value() const;
  void SetValue(int index);

 private:
  QButtonGroup* group_;
};

class CPPSize : public CPropMagnPage {
  Q_OBJECT
 public:
  explicit CPPSize(QWidget* parent = nullptr) : CPropMagnPage({"100", "120", "150", "180"}, parent) {}
};

class CPPZoom : public CPropMagnPage {
  Q_OBJECT
 public:
  explicit CPPZoom(QWidget* parent = nullptr) : CPropMagnPage({"X1.5", "X2", "X2.5", "X3"}, parent) {}
};

class CPPShape : public CPropMagnPage {
  Q_OBJECT
 public:
  explicit CPPShape(QWidget* parent = nullptr) : CPropMagnPage({"Rectangular", "Round"}, parent) {}
};

class CPropMagn : public QDialog {
  Q_OBJECT

 public:
  CPropMagn(const QString& caption, QWidget* parent = nullptr, int firstPage = 0);

  // Preselects the pages from a shape, a lens size and a zoom code.
  void SetValues(int shape, int lensSize, int zoomCode);
  void GetValues(int& shape, int& sizeIndex, int& zoomIndex) const;

  CPPSize& SizePage() { return *size_; }
  CPPZoom& ZoomPage() { return *zoom_; }
  CPPShape& ShapePage() { return *shape_; }

 private:
  QTabWidget* tabs_;
  CPPSize* size_;
  CPPZoom* zoom_;
  CPPShape* shape_;
};

}  // namespace controls

#include "TForm1.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "Anchoring.h"
#include "BevelSplitter.h"
#include "LabeledEdit.h"
#include "ProgramIcon.h"

namespace dotaznik {

namespace {

// The controls' places are pixels in the client area of a window whose outer
// size is 663 by 431: the notebook fills 655 by 360, the splitter bar lies
// below it and the buttons below that.
constexpr QSize kClientSize(655, 397);
constexpr QSize kPageSize(655, 360);
constexpr int kSplitterHeight = 3;
constexpr QSize kButtonPaneSize(655, 34);
constexpr int kTreeIndent = 19;

bool IsInstalled(const QString& family) {
  // The database lists families with their foundry, as "Arial [Monotype]".
  for (const QString& installed : QFontDatabase::families()) {
    if (installed.section(QStringLiteral(" ["), 0, 0).compare(family, Qt::CaseInsensitive) == 0) {
      return true;
    }
  }
  return false;
}

// "MS Sans Serif" 11 pixels high. Where it is missing, "Arial": font
// configurations map that name to a sans serif of its widths, while a missing
// name would get whatever default they have, often much wider than the design.
QFont WindowFont() {
  const QString family = QStringLiteral("MS Sans Serif");
  QFont font(IsInstalled(family) ? family : QStringLiteral("Arial"));
  font.setPixelSize(11);
  return font;
}

QFont GreetingFont() {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(9);
  font.setItalic(true);
  return font;
}

// Labels fit themselves to their text, as the design's auto-sized labels do:
// the places of the design fit its font, and another font must not cut a text
// off. A one-line label widens, a word-wrapped one grows downwards.
QRect FittedPlace(const QLabel* label, QRect place) {
  if (label->wordWrap()) {
    place.setHeight(std::max(place.height(), label->heightForWidth(place.width())));
  } else {
    place.setWidth(std::max(place.width(), label->sizeHint().width()));
  }
  return place;
}

QLabel* WrappedCentredLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  return label;
}

}  // namespace

TForm1::TForm1(MessageFunction message, QWidget* parent) : QWidget(parent), message_(std::move(message)) {
  if (!message_) {
    message_ = [this](const QString& text) { ShowMessageBox(this, text); };
  }
  setWindowTitle(QStringLiteral("Jízdní řády"));
  setWindowIcon(ProgramIcon());
  setFont(WindowFont());
  resize(kClientSize);

  Notebook = new QStackedWidget;
  Notebook->addWidget(CreateServerPage());
  Notebook->addWidget(CreateQueryPage());
  Notebook->addWidget(CreateAnswerPage());

  // Dragging the bar between the pages and the buttons changes the height of
  // the pages; the buttons keep to the bottom right corner.
  Splitter1 = new BevelSplitter(Qt::Vertical);
  Splitter1->setHandleWidth(kSplitterHeight);
  Splitter1->setChildrenCollapsible(false);
  Splitter1->addWidget(Notebook);
  Splitter1->addWidget(CreateButtonPane());
  Splitter1->setStretchFactor(0, 1);
  Splitter1->setStretchFactor(1, 0);
  Splitter1->setSizes({kPageSize.height(), kButtonPaneSize.height()});

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Splitter1);

  connect(ButtonDalsi, &QPushButton::clicked, this, &TForm1::ButtonDalsiClick);
  connect(ButtonZpet, &QPushButton::clicked, this, &TForm1::ButtonZpetClick);
  connect(ButtonKonec, &QPushButton::clicked, this, &TForm1::ButtonKonecClick);
  // Tab goes the way the buttons read, not the way they were made. Set once
  // the button pane has its place in the window: moving a widget to another
  // parent rebuilds its part of the focus chain.
  setTabOrder(ButtonZpet, ButtonDalsi);
  setTabOrder(ButtonDalsi, ButtonKonec);

  FormCreate();
}

QWidget* TForm1::CreateServerPage() {
  auto* page = new QWidget(this);  // in the window's font from the start
  page->setAccessibleName(QStringLiteral("Server"));
  auto* anchors = new Anchoring(page, kPageSize);

  LabeledEditServer = new LabeledEdit(QStringLiteral("Server - jméno nebo IP"), page);
  LabeledEditServer->setText(QStringLiteral("localhost"));
  anchors->Place(LabeledEditServer, {333, 80, 121, 21});

  LabeledEditPort = new LabeledEdit(QStringLiteral("Port"), page);
  LabeledEditPort->setText(QStringLiteral("80"));
  LabeledEditPort->setMaxLength(5);
  anchors->Place(LabeledEditPort, {333, 120, 60, 21});

  Label1 = WrappedCentredLabel(QStringLiteral("Prosím zadeje adresu a port serveru jizdních řádů a stiskněte tlačítko "
                                              "\"Další\". Server může být zadána buď pomocí DNS jména nebo číselné IP "
                                              "adresy"),
                               page);
  anchors->Place(Label1, FittedPlace(Label1, {157, 64, 161, 81}));

  LabelKecy = WrappedCentredLabel(QStringLiteral("Toto je pokusný klient pro jízdní řády. Rozhodně není bezchybný a "
                                                 "rozhodně není dokonalý, má sloužit jen pro ilustraci a případné "
                                                 "testování Vašich serverů. Pokud se rozhodnete během soutěže vyrábět "
                                                 "vlastního klienta, neciťte se tímto výtvorem jakkoliv omezeni, Vaše "
                                                 "řešení může vypadat zcela jinak."),
                                  page);
  QFont bold = LabelKecy->font();
  bold.setBold(true);
  LabelKecy->setFont(bold);
  QPalette red = LabelKecy->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  LabelKecy->setPalette(red);
  anchors->Place(LabelKecy, FittedPlace(LabelKecy, {112, 168, 401, 73}));

  LabelPrani = new QLabel(QStringLiteral("Prejeme hodně štěstí"), page);
  LabelPrani->setFont(GreetingFont());
  anchors->Place(LabelPrani, FittedPlace(LabelPrani, {560, 344, 87, 12}), Anchoring::Right | Anchoring::Bottom);
  return page;
}

QWidget* TForm1::CreateQueryPage() {
  auto* page = new QWidget(this);
  page->setAccessibleName(QStringLiteral("Dotaz"));
  auto* anchors = new Anchoring(page, kPageSize);
  const auto label = [&](const QString& text, QRect place, int edges = Anchoring::Left | Anchoring::Top) {
    auto* control = new QLabel(text, page);
    anchors->Place(control, FittedPlace(control, place), edges);
    return control;
  };
  const auto stationList = [&](QRect place) {
    auto* list = new QComboBox(page);  // items only, no typing
    anchors->Place(list, place, Anchoring::Left | Anchoring::Top | Anchoring::Right);
    return list;
  };
  const auto edit = [&](const QString& text, QRect place, int edges = Anchoring::Left | Anchoring::Top) {
    auto* control = new QLineEdit(text, page);
    anchors->Place(control, place, edges);
    return control;
  };
  const int topRight = Anchoring::Top | Anchoring::Right;

  LabelZ = label(QStringLiteral("Ze stanice"), {16, 16, 50, 13});
  LabelDo = label(QStringLiteral("Do stanice"), {16, 40, 51, 13});
  LabelPres = label(QStringLiteral("Přes"), {17, 64, 22, 13});
  ComboBoxZ = stationList({80, 8, 438, 21});
  ComboBoxDo = stationList({80, 32, 438, 21});
  ComboBoxPres = stationList({80, 56, 438, 21});
  EditCas = edit(QString(), {80, 80, 49, 21});
  LabelCas = label(QStringLiteral("Odjezd v"), {16, 86, 42, 13});
  Label3 = label(QStringLiteral("Max přestupů"), {144, 85, 65, 13});
  EditPrestupu = edit(QStringLiteral("4"), {216, 80, 41, 21});
  LabelSpojeni = label(QStringLiteral("Hledat N spojeni"), {565, 8, 78, 13}, topRight);
  EditSpojeni = edit(QStringLiteral("5"), {597, 24, 49, 21}, topRight);
  return page;
}

QWidget* TForm1::CreateAnswerPage() {
  auto* page = new QWidget(this);
  page->setAccessibleName(QStringLiteral("Odpoved"));
  TreeView = new QTreeWidget;
  TreeView->setHeaderHidden(true);
  TreeView->setIndentation(kTreeIndent);
  // The column is as wide as its widest node: a longer node scrolls the view
  // sideways instead of being cut off at the page's edge.
  TreeView->header()->setStretchLastSection(false);
  TreeView->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(TreeView);
  return page;
}

QWidget* TForm1::CreateButtonPane() {
  auto* pane = new QWidget(this);
  pane->setMinimumHeight(kButtonPaneSize.height());
  auto* anchors = new Anchoring(pane, kButtonPaneSize);
  const auto button = [&](const QString& text, int x) {
    auto* control = new QPushButton(text, pane);
    control->setAutoDefault(true);  // Enter presses the focused button
    anchors->Place(control, {x, 6, 75, 25}, Anchoring::Right | Anchoring::Bottom);
    return control;
  };
  ButtonKonec = button(QStringLiteral("Konec"), 578);
  ButtonDalsi = button(QStringLiteral("Další   >"), 490);
  ButtonZpet = button(QStringLiteral("<  Zpět"), 402);
  return pane;
}

void TForm1::FormCreate() {
  Notebook->setCurrentIndex(kServerPage);
  UpdateButtons();
  ButtonDalsi->setFocus();
}

void TForm1::ButtonZpetClick() {
  Notebook->setCurrentIndex(Notebook->currentIndex() - 1);
  UpdateButtons();
}

void TForm1::ButtonKonecClick() { close(); }

void TForm1::keyPressEvent(QKeyEvent* event) {
  // "Konec" is the window's cancel button. Escape comes here only when no
  // control took it: an open drop-down list or any other popup closes itself
  // and keeps the window.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    ButtonKonec->click();
    return;
  }
  // Enter in a control of the first two pages is "Další   >". A focused
  // button takes Enter itself, and an open list uses it to choose.
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && ButtonDalsi->isEnabled()) {
    ButtonDalsi->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TForm1::UpdateButtons() {
  ButtonZpet->setEnabled(Notebook->currentIndex() != kServerPage);
  ButtonDalsi->setEnabled(Notebook->currentIndex() != kAnswerPage);
}

}  // namespace dotaznik

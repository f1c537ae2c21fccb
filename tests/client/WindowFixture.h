#pragma once
// A window whose messages are collected instead of shown, working in a
// directory of its own, with the station list and answers the tests serve.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QStackedWidget>
#include <QStringList>
#include <QTreeWidget>
#include <memory>
#include <string>

#include "ClientTestSupport.h"
#include "LabeledEdit.h"
#include "TForm1.h"

namespace dotaznik {

// Four stations as the server sends them, in Windows-1250; the start station
// differs from the preselected "Plzen hl.n." in case only.
inline const std::string kStationList =
    "<SeznamStanic>\r\n  <Stanice>Beroun</Stanice>\r\n  <Stanice>Kr\xE1l\xF9v Dv\xF9r</Stanice>\r\n"
    "  <Stanice>PLZEN HL.N.</Stanice>\r\n  <Stanice>Praha hl.n.</Stanice>\r\n</SeznamStanic>";

// One journey of one ride.
inline const std::string kOneJourney =
    "<Spojeni>\r\n  <Spoj>\r\n    <Linka cislo=\"R 755\">\r\n"
    "      <Stanice odjezd=\"06:40\">PLZEN HL.N.</Stanice>\r\n"
    "      <Stanice prijezd=\"08:20\">Praha hl.n.</Stanice>\r\n"
    "    </Linka>\r\n  </Spoj>\r\n</Spojeni>";

class WindowFixture : public testing::Test {
 protected:
  void SetUp() override;

  // Sets the "Server" page to the loopback server on the port.
  void PointAt(int port);
  void PressDalsi();
  int Page() const;

  trasomat::TemporaryWorkingDirectory directory_;
  QStringList messages_;
  std::unique_ptr<TForm1> form_;
};

}  // namespace dotaznik

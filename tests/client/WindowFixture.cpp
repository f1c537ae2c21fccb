/*
 * Each test gets a fresh form whose messages are collected in messages_, plus helpers that point
 * the Server page at a loopback port, press Další and read the current page index.
 */
#include "WindowFixture.h"

namespace dotaznik {

void WindowFixture::SetUp() {
  EnsureApplication();
  form_ = std::make_unique<TForm1>([this](const QString& text) { messages_.append(text); });
}

void WindowFixture::PointAt(int port) {
  form_->LabeledEditServer->setText(QStringLiteral("127.0.0.1"));
  form_->LabeledEditPort->setText(QString::number(port));
}

void WindowFixture::PressDalsi() { form_->ButtonDalsi->click(); }

int WindowFixture::Page() const { return form_->Notebook->currentIndex(); }

}  // namespace dotaznik

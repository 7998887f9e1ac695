#pragma once
// The about tab: the credits area and the homepage link below it.

#include "app/language_texts.h"

#include <QWidget>

class QGroupBox;
class QLabel;

namespace vantrix {

class AboutTab : public QWidget {
    Q_OBJECT
public:
    explicit AboutTab(QWidget* parent = nullptr);

    void applyLanguage(const LanguageTexts& texts);
    // The address the link label shows.
    void setHomepage(const QString& address);

private:
    QGroupBox* Frame3 = nullptr;
    QWidget* Picture1 = nullptr; // credits area, 9135 x 5055 twips
    QLabel* Label15 = nullptr;
    QLabel* Label16 = nullptr; // homepage link
};

} // namespace vantrix

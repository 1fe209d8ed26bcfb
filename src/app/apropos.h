#pragma once
// TAboutBox : la boîte "A propos", créée une fois au démarrage, modale.
#include <QDialog>

class QLabel;

namespace krt {

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
    QLabel* Version() const { return version_; }

private:
    QLabel* version_;
};

}  // namespace krt

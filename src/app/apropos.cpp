/*
 * Builds the modal About dialog. The program icon sits left, with the product name and version
 * stacked to its right, and an OK button centred below accepts the dialog. The version label is
 * kept in version_ so Version() can return it.
 */
#include "app/apropos.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/version.h"
#include "ui/bureau.h"

namespace krt {

// Qt deletes the version label with the dialog because its parent is this.
TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent), version_(new QLabel(kVersion, this)) {
    setObjectName("AboutBox");
    setWindowTitle(QStringLiteral("A propos"));
    setModal(true);
    version_->setObjectName("Version");
    auto* image = new QLabel(this);
    image->setObjectName("ProgramIcon");
    setWindowIcon(IconeBureau());
    image->setPixmap(IconeBureau().pixmap(64, 64));
    auto* produit = new QLabel(QStringLiteral("Produit : KRT Util - \"deriv\""), this);
    produit->setObjectName("ProductName");
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName("OKButton");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* textes = new QVBoxLayout;
    textes->addWidget(produit);
    textes->addWidget(version_);
    auto* haut = new QHBoxLayout;
    haut->addWidget(image);
    haut->addLayout(textes);
    // Passing this installs the outer layout on the dialog; the parentless inner layouts are
    // adopted when added.
    auto* tout = new QVBoxLayout(this);
    tout->addLayout(haut);
    tout->addWidget(ok, 0, Qt::AlignHCenter);
    // La taille d'origine, agrandie si la police ne tient pas dedans.
    setFixedSize(sizeHint().expandedTo(QSize(300, 150)));
}

}  // namespace krt

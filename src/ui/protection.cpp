#include "ui/protection.h"

#include <QString>
#include <new>

#include "texte/erreurs.h"
#include "ui/codec.h"
#include "ui/dialogues.h"

namespace krt {

// Le fichier en cause sur la ligne suivante, s'il n'est pas déjà dans le message.
QString MessageErreur(const EKrt& e) { return VersUnicode(TexteErreur(e, "\n")); }

bool Proteger(IDialogues& dialogues, QWidget* parent, const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const EKrt& e) {
        dialogues.Message(parent, MessageErreur(e));
    } catch (const std::bad_alloc&) {
        dialogues.Message(parent, QStringLiteral("Mémoire insuffisante"));
    } catch (const std::exception& e) {
        dialogues.Message(parent, QString::fromLocal8Bit(e.what()));
    }
    return false;
}

}  // namespace krt

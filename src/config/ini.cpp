#include "config/ini.h"

// Provisoire : remplacé par le vrai lecteur.
namespace krt {
void LitIni(TParametres&, const TDemandeChemin&) {}
void Modini(const TParametres&, const std::string&, const std::string&, const std::string&,
            const std::string&, const std::string&, const std::string&, const std::string&) {}
void ChangeConf(const TParametres&, const std::string&, const std::string&) {}
std::optional<std::string> ValeurSection(const TParametres&, const std::string&) { return std::nullopt; }
std::optional<TAdresseArbitre> AdresseArbitre(const TParametres&) { return std::nullopt; }
std::optional<std::string> LigneFatigue(const TParametres&) { return std::nullopt; }
}  // namespace krt

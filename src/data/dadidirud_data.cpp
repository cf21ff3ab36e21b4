#include "data/dadidirud_data.h"

namespace summit {

void DadidirudData::AddMoney(long long money) { user_.coin += money; }

bool DadidirudData::SubMoney(long long money) {
  if (user_.coin - money < 0) return false;
  user_.coin -= money;
  return true;
}

void DadidirudData::AddDiamond(long long diamond) { user_.diamond += diamond; }

bool DadidirudData::SubDiamond(long long diamond) {
  if (user_.diamond - diamond < 0) return false;
  user_.diamond -= diamond;
  return true;
}

}  // namespace summit

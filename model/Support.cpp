// Common base of abutments and piers.
#include "model/Support.h"

CSupport::~CSupport() = default;

void CSupport::Serialize(CArchive&)
{}

// A statement that waited for rows another transaction holds (another computer writing the same
// rows), given up by the user: the statement did not run, the transaction is still open.
#pragma once

#include "data/DbError.h"

class CekaniNaZamek : public DbError
{
public:
    using DbError::DbError;
};

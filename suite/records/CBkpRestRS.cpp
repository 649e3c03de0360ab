/*
 * Removes one physician's rows from BACKREST, with the number bound as a parameter.
 */
#include "suite/records/CBkpRestRS.h"

namespace suite {

void CBkpRestRS::DeleteByPhysician(long iddr) {
  platform::db::Statement st = m_db.Prepare("DELETE FROM \"BACKREST\" WHERE \"IDDR\" = ?1");
  st.BindInt(1, iddr);
  st.Run();
}

}  // namespace suite

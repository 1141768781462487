# Sourced by the build scripts: compile through ccache when it is installed,
# so a second build of the same sources is quick; build plainly when it is not.
if command -v ccache >/dev/null 2>&1; then
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
  # Paths inside the checkout count as relative ones and the build folder's
  # own path is left out, so another clone of the same sources (a CI run, a
  # second worktree) finds the objects this one made.
  CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
  export CCACHE_BASEDIR CCACHE_NOHASHDIR=1
else
  unset CMAKE_C_COMPILER_LAUNCHER CMAKE_CXX_COMPILER_LAUNCHER
fi

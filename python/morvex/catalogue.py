"""The effect catalogues: every effect of a library with its words in order,
read from the NAME.effects.xml file that lies beside the library's sources
or its installed .so."""
import os
import xml.etree.ElementTree as ElementTree

KINDS = ("number", "flag", "name", "colour", "alpha", "quaternion", "blend", "time")
RESOURCES = ("group", "swarm", "beat", "texture")


class CatalogueError(Exception):
    """A catalogue file that cannot be read or breaks the format."""


class Word:
    """One word of an effect, as the catalogue describes it."""

    def __init__(self, index, name, kind, scale, unit, default, about, resource=None,
                 use=None, zero=None, when=None, listed=False):
        self.index = index  # 1 for the first word
        self.name = name
        self.kind = kind
        self.scale = scale
        self.unit = unit
        self.default = default
        self.about = about
        self.resource = resource
        self.use = use
        self.zero = zero
        self.when = when
        self.listed = listed

    def __repr__(self):
        return f"Word({self.index}, {self.name!r}, {self.kind!r})"


class Effect:
    """One exported effect function of a library."""

    def __init__(self, library, name, summary, words):
        self.library = library
        self.name = name
        self.summary = summary
        self.words = words

    def word(self, name):
        return next((w for w in self.words if w.name == name), None)

    def __repr__(self):
        return f"Effect({self.library!r}, {self.name!r}, {len(self.words)} words)"


def _required(element, attribute, path):
    value = element.get(attribute)
    if value is None:
        raise CatalogueError(f"{path}: a {element.tag} element has no {attribute}")
    return value


def _read_word(element, index, effect_name, path):
    name = _required(element, "name", path)
    where = f"{path}: word {index} ({name}) of {effect_name}"
    if not name.isidentifier() or name in ("start", "end"):
        raise CatalogueError(f"{where}: the name is no Python keyword argument of an effect "
                             f"(start and end are the event's times)")
    kind = _required(element, "kind", path)
    if kind not in KINDS:
        raise CatalogueError(f"{where}: unknown kind {kind!r}")
    scale = element.get("scale")
    try:
        scale = float(scale) if scale is not None else 1.0
    except ValueError:
        raise CatalogueError(f"{where}: scale {element.get('scale')!r} is no number") from None
    if scale == 0:
        raise CatalogueError(f"{where}: scale 0")
    resource = element.get("resource")
    if kind == "name" and resource not in RESOURCES:
        raise CatalogueError(f"{where}: a name word needs a resource among {RESOURCES}")
    use = element.get("use")
    if kind == "name" and use not in ("makes", "uses"):
        raise CatalogueError(f"{where}: a name word needs use=\"makes\" or \"uses\"")
    return Word(index, name, kind, scale, element.get("unit"), element.get("default"),
                element.get("about", ""), resource, use, element.get("zero"),
                element.get("when"), element.get("list") == "until-not-positive")


def read_catalogue(path):
    """The effects of one catalogue file, in its order."""
    try:
        root = ElementTree.parse(path).getroot()
    except (OSError, ElementTree.ParseError) as error:
        raise CatalogueError(f"{path}: {error}") from None
    if root.tag != "EffectCatalogue":
        raise CatalogueError(f"{path}: the root element is {root.tag}, not EffectCatalogue")
    library = _required(root, "library", path)
    effects = []
    for element in root.iter("Effect"):
        name = _required(element, "name", path)
        words = [_read_word(w, i + 1, name, path)
                 for i, w in enumerate(element.findall("Word"))]
        names = [w.name for w in words]
        doubled = sorted({n for n in names if names.count(n) > 1})
        if doubled:
            raise CatalogueError(f"{path}: {name} names more than one word {doubled[0]}")
        effects.append(Effect(library, name, element.get("summary", ""), words))
    return effects


def search_folders(package_folder=None, environment=None):
    """The folders searched for catalogues, first to last: the clone's
    kelvane/ and flock/ beside python/, the folders of MORVEX_LIBRARY_PATH,
    then lib/morvex/ of the prefix the package is installed under."""
    package_folder = package_folder or os.path.dirname(os.path.abspath(__file__))
    environment = os.environ if environment is None else environment
    clone = os.path.normpath(os.path.join(package_folder, "..", ".."))
    folders = [os.path.join(clone, "kelvane"), os.path.join(clone, "flock")]
    folders += [f for f in environment.get("MORVEX_LIBRARY_PATH", "").split(os.pathsep) if f]
    # An installed package sits in PREFIX/lib/python3*/site-packages/morvex
    # or PREFIX/lib/python3/dist-packages/morvex: the nearest lib above it.
    folder = os.path.dirname(os.path.normpath(package_folder))
    while os.path.basename(folder) != "lib" and os.path.dirname(folder) != folder:
        folder = os.path.dirname(folder)
    if os.path.basename(folder) == "lib":
        folders.append(os.path.join(folder, "morvex"))
    return folders


def find_catalogues(folders):
    """Every NAME.effects.xml file of the folders; a library found in an
    earlier folder hides one of the same file name in a later folder."""
    found, seen = [], set()
    for folder in folders:
        try:
            names = sorted(os.listdir(folder))
        except OSError:
            continue
        for name in names:
            if name.endswith(".effects.xml") and name not in seen:
                seen.add(name)
                found.append(os.path.join(folder, name))
    return found


def load_effects(folders=None):
    """Every effect of the catalogues in the folders, by name. An effect
    name that two libraries export is an error: the scripts call effects by
    name alone."""
    folders = search_folders() if folders is None else folders
    effects = {}
    for path in find_catalogues(folders):
        for effect in read_catalogue(path):
            if effect.name in effects and effects[effect.name].library != effect.library:
                raise CatalogueError(f"{path}: {effect.name} is also an effect of "
                                     f"{effects[effect.name].library}")
            effects.setdefault(effect.name, effect)
    return effects
